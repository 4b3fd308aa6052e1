# Checks that a layer's include roots keep the layering: with the include
# folders a target compiles with, an include of a layer above it (or beside
# it) must fail to compile as "not found", while an include of its own layer
# compiles (so a wrong flag cannot make the check pass). Run as a test:
#   cmake -DCXX=clang++ -DNAME=engine "-DDIRS=a|b" -DOK=engine/core/Node.h
#         "-DREFUSED=App/Log.h|Classes/App/Log.h" -DWORK=<folder> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" dirs "${DIRS}")
string(REPLACE "|" ";" refused "${REFUSED}")
set(flags)
foreach(d ${dirs})
  list(APPEND flags -I${d})
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(compile header result output)
  string(MAKE_C_IDENTIFIER "${header}" id)
  set(source ${WORK}/${NAME}_${id}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${flags} ${source}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

compile("${OK}" rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: its own header ${OK} does not compile with its include folders:\n${out}")
endif()
foreach(header ${refused})
  compile("${header}" rc out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${NAME}: \"${header}\" compiles with its include folders; the layering leaks")
  endif()
  if(NOT out MATCHES "'${header}' file not found|${header}: No such file")
    message(FATAL_ERROR "${NAME}: \"${header}\" fails for another reason than not being found:\n${out}")
  endif()
endforeach()
message(STATUS "${NAME}: ${OK} compiles; ${refused} are not found")
