# cmake -DSQLITE3=... -DOUT=... -DSOURCES="a.sql;b.sql" -P BuildDatabase.cmake
# Builds the database from scratch into a temporary file and moves it into
# place only when every statement succeeded.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(tmp ${OUT}.tmp)
set(script ${OUT}.sql)
file(REMOVE ${tmp} ${script})
file(WRITE ${script} "PRAGMA foreign_keys=OFF;\nBEGIN;\n")
foreach(src ${SOURCES})
  file(READ ${src} text)
  file(APPEND ${script} "${text}\n")
endforeach()
file(APPEND ${script} "COMMIT;\nVACUUM;\n")
execute_process(COMMAND ${SQLITE3} -bail ${tmp} INPUT_FILE ${script}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "building ${OUT} failed: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
file(REMOVE ${script})
