# Replaces the random id the content packer writes into PAGE/redline.js with one made from the contents
# of PAGE/redline.data, so that relinking the same sources gives the same file.
file(SHA256 "${PAGE}/redline.data" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
file(READ "${PAGE}/redline.js" js)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" fixed "${js}")
if(NOT fixed STREQUAL js)
  file(WRITE "${PAGE}/redline.js" "${fixed}")
endif()
