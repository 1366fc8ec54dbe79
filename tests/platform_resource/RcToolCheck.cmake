# Runs the atlas-rc program itself: a good script gives a table and a dependency file naming the
# header it included; a broken one gives "file:line: message" and exit status 1.
foreach(var RC FIXTURES OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND ${RC} --library --depfile ${OUT}/lib.d -o ${OUT}/lib.cpp ${FIXTURES}/library.rc
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "library.rc failed (${status}): ${err}")
endif()
file(READ ${OUT}/lib.cpp table)
file(READ ${OUT}/lib.d deps)
if(NOT table MATCHES "AtlasResourceTable\\(\\)" OR NOT deps MATCHES "ids\\.h")
  message(FATAL_ERROR "library table or dependency file incomplete:\n${deps}")
endif()

execute_process(COMMAND ${RC} -o ${OUT}/broken.cpp ${FIXTURES}/broken.rc
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "broken\\.rc:3: undefined symbol 'IDS_UNDEFINED'")
  message(FATAL_ERROR "broken.rc: status ${status}, message: ${err}")
endif()

execute_process(COMMAND ${RC} -o ${OUT}/none.cpp RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "a missing script should be a usage error, got ${status}")
endif()
