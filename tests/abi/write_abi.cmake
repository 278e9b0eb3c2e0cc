# write_abi(LIBRARY FILE): the library's ABI as abidw writes it, without
# paths or source locations and with type ids from hashes, so that the file
# changes only when the ABI does; types that the public headers do not define
# (the state behind a pointer to an implementation) are left opaque.
function(write_abi library file)
  get_filename_component(headers ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../include ABSOLUTE)
  execute_process(COMMAND ${ABIDW} --no-corpus-path --no-show-locs --type-id-style hash
    --headers-dir ${headers} --drop-private-types --out-file ${file} ${library}
    RESULT_VARIABLE rc ERROR_VARIABLE errors)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "abidw failed on ${library} (${rc}): ${errors}")
  endif()
endfunction()
