# One harness fuzzed for a fixed number of generated inputs from a fixed seed, as a
# test: any input that stops it (a broken contract, a crash, a leak, a sanitizer
# report, a hang) fails the test and is kept where the message says.
#
#   cmake -DFUZZER=<harness> -DNAME=<harness name> -DWORK=<scratch folder> -DRUNS=<n>
#         -DSEED=<seed> -P GeneratedRun.cmake -- <seed folder>...
#
# libFuzzer adds what it finds to its first corpus folder: that is an empty folder
# under WORK, made anew each time so that a run depends on the seeds alone and a
# failure comes back with the same seed; the seed folders are only read.
foreach(variable FUZZER NAME WORK RUNS SEED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "GeneratedRun.cmake: ${variable} is not set")
  endif()
endforeach()
set(inputs "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(after_dashes)
    list(APPEND inputs "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()
if(NOT inputs)
  message(FATAL_ERROR "GeneratedRun.cmake: no seed folders")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=${SEED} -reload=0 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/findings/ ${WORK}/corpus ${inputs}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB found ${WORK}/findings/*)
  message(FATAL_ERROR "fuzz_${NAME} stopped (${status}) within ${RUNS} generated inputs from seed ${SEED}; "
                      "the input is kept as ${found}: replay it with `${FUZZER} <input>`, mend it, and keep it "
                      "under fuzz/regressions/${NAME}/")
endif()
