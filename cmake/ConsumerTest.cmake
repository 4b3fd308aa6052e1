# Installs this build into a fresh prefix (copying the built files; nothing
# is rebuilt), then configures, builds and runs the consumer project in
# tests/consumer against it, and runs two installed programs that must find
# the installed content by themselves. Run as the install_consumer test:
#   cmake -DBUILD=<build> -DSOURCE=<tests/consumer> -DWORK=<scratch folder>
#         -DGENERATOR=Ninja -DCC=<c compiler> -DCXX=<c++ compiler> -DTYPE=<build type> -P ConsumerTest.cmake
cmake_minimum_required(VERSION 3.20)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(f lib/cmake/velto/velto-config.cmake lib/libgame.a include/velto/engine/core/Node.h
          include/velto/game/App/AppDelegate.h share/velto/package/velto/common/velto bin/velto-host)
  file(GLOB found ${prefix}/${f} ${prefix}/lib*/${f})
  if(NOT EXISTS ${prefix}/${f} AND NOT found)
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${TYPE})
run("building the consumer" ${CMAKE_COMMAND} --build ${WORK}/build)
run("running the consumer" ${WORK}/build/consumer)
if(NOT last_output MATCHES "consumer: velto [0-9.]+, hero 1 is .+, 1 child, [0-9]+-byte frame")
  message(FATAL_ERROR "the consumer printed: ${last_output}")
endif()
message(STATUS "${last_output}")

# The installed programs find the installed content with no options.
run("installed checkdb" ${prefix}/bin/checkdb -q ${prefix}/share/velto/package/velto/common/velto)
run("installed battle-sim" ${CMAKE_COMMAND} -E env --unset=VELTO_PACKAGE_DIR
    ${prefix}/bin/battle-sim -c 1003 --hero 1 -n 1 --json)
file(REMOVE_RECURSE ${WORK})
