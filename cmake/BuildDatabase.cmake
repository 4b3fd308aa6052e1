# cmake -DSQLITE3=... -DOUT=... -DSOURCES="a.sql;b.sql" -P BuildDatabase.cmake
# Builds the database from scratch into a temporary file and moves it into
# place only when every statement succeeded.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(tmp ${OUT}.tmp)
set(script ${OUT}.sql)
file(REMOVE ${tmp} ${script})
# The database is stamped: application_id 0x56454C54 ("VELT") names it as
# the game's configuration, user_version is a digest of its sources (28 bits,
# never 0), so a working copy of other content is recognised and replaced.
set(all "")
foreach(src ${SOURCES})
  file(READ ${src} text)
  string(APPEND all "${text}\n")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 7 digest)
math(EXPR version "0x${digest} | 1")
file(WRITE ${script} "PRAGMA foreign_keys=OFF;\nBEGIN;\n${all}COMMIT;\n")
file(APPEND ${script} "PRAGMA application_id = 1447382100;\nPRAGMA user_version = ${version};\nVACUUM;\n")
execute_process(COMMAND ${SQLITE3} -bail ${tmp} INPUT_FILE ${script}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "building ${OUT} failed: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
file(REMOVE ${script})
