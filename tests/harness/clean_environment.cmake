# Included by the scripts that run test programs (cmake -P): removes every
# inherited ORVEX_* variable from the script's environment, which the
# programs it starts inherit, so that only the script decides them; and
# GITHUB_ACTIONS, which turns annotations on by itself.
execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE orvex_inherited_environment)
string(REGEX MATCHALL "(^|\n)ORVEX_[^=\n]*" orvex_inherited_names "${orvex_inherited_environment}")
foreach(orvex_inherited_name IN LISTS orvex_inherited_names)
  string(STRIP "${orvex_inherited_name}" orvex_inherited_name)
  unset(ENV{${orvex_inherited_name}})
endforeach()
unset(ENV{GITHUB_ACTIONS})
