# Runs the companion on INPUT with ARGS (comma-separated) and compares standard output with GOLDEN; a sound
# run says nothing on standard error, even where no desktop session set up a runtime folder.
# Set UPDATE=1 to rewrite the golden file instead. The companion runs in WORKDIR when given, so that a file
# named in ARGS prints the same in every checkout.
string(REPLACE "," ";" arg_list "${ARGS}")
unset(ENV{XDG_RUNTIME_DIR})
if(NOT WORKDIR)
  set(WORKDIR ${CMAKE_CURRENT_BINARY_DIR})
endif()
execute_process(COMMAND ${EXE} ${arg_list} ${INPUT} WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "standard error is not empty: ${err}")
endif()
# The search's seconds differ from run to run; with MASK_SECONDS they read 0. Its schedule is one of
# possibly several optimal ones, so it reads "masked" too; a test of its own checks it against the routes.
if(MASK_SECONDS)
  string(REGEX REPLACE "\"(seconds|secondsToBest)\": [0-9.e+-]+" "\"\\1\": 0" out "${out}")
  string(REGEX REPLACE "Время поиска: [0-9,]+ с" "Время поиска: 0 с" out "${out}")
  # "machines" is the last member of "best", and "best" the last of the run.
  string(FIND "${out}" "\"best\": {" best)
  if(NOT best EQUAL -1)
    string(SUBSTRING "${out}" 0 ${best} before)
    string(SUBSTRING "${out}" ${best} -1 after)
    string(REGEX REPLACE "\"machines\": \\[.*\\]" "\"machines\": \"masked\"" after "${after}")
    set(out "${before}${after}")
  endif()
endif()
if(UPDATE)
  file(WRITE ${GOLDEN} "${out}")
  return()
endif()
file(READ ${GOLDEN} expected)
if(NOT out STREQUAL expected)
  get_filename_component(name ${GOLDEN} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${out}")
  message(FATAL_ERROR "output differs from ${GOLDEN}; see ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
endif()
