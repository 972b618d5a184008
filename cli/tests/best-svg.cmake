# With --best, --svg draws the best schedule: FT06's chart then ends at 55, the optimum, where the dispatch
# run's chart ends at 67.
execute_process(COMMAND ${EXE} --best=20 --svg ${OUT} ${INPUT} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}")
endif()
file(READ ${OUT} svg)
if(NOT svg MATCHES ">55<" OR svg MATCHES ">67<")
  message(FATAL_ERROR "${OUT} does not show the best schedule of FT06")
endif()
