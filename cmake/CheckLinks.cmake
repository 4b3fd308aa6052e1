# Checks that a static library links exactly the third-party libraries its
# objects call: a library it links but never calls is a dishonest link list,
# a library it calls but does not link works only by accident (through a
# neighbour's link). Run as a test:
#   cmake -DNM=nm -DARCHIVE=libgame.a -DNAME=game "-DDECLARED=a;b" -P CheckLinks.cmake
# DECLARED holds the library's own link list (its LINK_LIBRARIES property).

cmake_minimum_required(VERSION 3.20)

# Link target -> key, and key -> the symbols that show a call into it.
set(targets "CURL::libcurl=curl" "OpenSSL::Crypto=crypto" "SQLite::SQLite3=sqlite" "ZLIB::ZLIB=zlib"
            "PkgConfig::MINIZIP=minizip" "PkgConfig::JSONCPP=jsoncpp")
set(pattern_curl "^curl_")
set(pattern_crypto "^(EVP_|HMAC|CRYPTO_|RAND_|PKCS5_|OPENSSL_|SHA[0-9]|MD5)")
set(pattern_sqlite "^sqlite3_")
set(pattern_zlib "^(inflate|deflate|compress|uncompress|crc32|adler32|zlibVersion|gz[a-z])")
set(pattern_minizip "^(unz|zip)[A-Z]")
set(pattern_jsoncpp "^Json::")

set(declared_keys)
foreach(lib ${DECLARED})
  foreach(entry ${targets})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 target)
    list(GET pair 1 key)
    if(lib STREQUAL target)
      list(APPEND declared_keys ${key})
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${NM} -u -C ${ARCHIVE} OUTPUT_VARIABLE undefined RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: cannot list the symbols of ${ARCHIVE}")
endif()
string(REPLACE "\n" ";" lines "${undefined}")
set(used_keys)
foreach(line ${lines})
  string(STRIP "${line}" line)
  string(REGEX REPLACE "^U " "" symbol "${line}")
  foreach(key curl crypto sqlite zlib minizip jsoncpp)
    if(symbol MATCHES "${pattern_${key}}")
      list(APPEND used_keys ${key})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES used_keys)

set(problems)
foreach(key ${declared_keys})
  if(NOT key IN_LIST used_keys)
    list(APPEND problems "links ${key} but none of its objects calls it")
  endif()
endforeach()
foreach(key ${used_keys})
  if(NOT key IN_LIST declared_keys)
    list(APPEND problems "calls ${key} but does not link it")
  endif()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "${NAME}:\n  ${text}")
endif()
message(STATUS "${NAME}: links ${declared_keys}, as its objects use")
