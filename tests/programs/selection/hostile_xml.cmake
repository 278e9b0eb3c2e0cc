# The XML listing of hostile names read by a real XML parser: it must be
# well formed, and every name that XML can carry must come back exactly.
#   cmake -DPROGRAM=<hostile program> -DXMLLINT=<xmllint> -DWORK=<folder> -P hostile_xml.cmake
if(NOT XMLLINT)
  message(FATAL_ERROR "xmllint is not installed (scripts/install-deps installs it)")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(listing "${WORK}/listing.xml")
execute_process(COMMAND "${PROGRAM}" --list_content=XML OUTPUT_FILE "${listing}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--list_content=XML failed (${rc})")
endif()
execute_process(COMMAND "${XMLLINT}" --noout "${listing}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xmllint rejects the listing:\n${err}")
endif()

# expect_xpath(<xpath> <expected value>)
function(expect_xpath xpath expected)
  execute_process(COMMAND "${XMLLINT}" --xpath "${xpath}" "${listing}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err)
  # xmllint ends the value with a newline of its own.
  string(REGEX REPLACE "\n$" "" value "${value}")
  if(NOT rc EQUAL 0 OR NOT value STREQUAL expected)
    message(FATAL_ERROR "${xpath}: expected [${expected}], got [${value}] (${rc}) ${err}")
  endif()
endfunction()

string(ASCII 9 tab)
string(ASCII 13 cr)
expect_xpath("string(//TestSuite/TestSuite/@name)" "suite <&> \"'")
expect_xpath("string(//TestSuite/TestSuite/@path)" "suite <&> \"'")
expect_xpath("string(//TestSuite/TestSuite/Label/@name)" "label <&> \"${tab}\"")
expect_xpath("string(//TestCase[1]/@name)" "tab${tab}here")
expect_xpath("string(//TestCase[2]/@name)" "new\nline")
expect_xpath("string(//TestCase[3]/@name)" "carriage${cr}return")
# A byte XML cannot carry at all is shown as \xNN, as in the log.
expect_xpath("string(//TestCase[4]/@name)" "control\\x01char")
expect_xpath("string(//TestCase[5]/@name)" "bad\\xFFbyte")
expect_xpath("string(//TestCase[6]/@name)" "]]> & <!-- -->")
expect_xpath("string(//TestCase[6]/@path)" "suite <&> \"'/]]> & <\\!-- -->")
expect_xpath("string(//TestCase[7]/@name)" "quote \" and ' apostrophe")
