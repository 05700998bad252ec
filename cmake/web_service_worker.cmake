# Writes PAGE/sw.js from TEMPLATE: every file of the built page with its SHA-256 (the worker installs a
# version only when each file it fetches has its digest) and a cache version made from them, so a new
# build replaces the old cache and an unchanged one keeps it.
file(GLOB files RELATIVE "${PAGE}" "${PAGE}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(listing "")
foreach(f ${files})
  # The install dialog's screenshots are fetched by the browser when it shows one, never by the game.
  if(IS_DIRECTORY "${PAGE}/${f}" OR f MATCHES "^screenshot-")
    continue()
  endif()
  file(SHA256 "${PAGE}/${f}" h)
  string(APPEND hashes "${f}:${h}\n")
  string(APPEND listing "  ['./${f}', '${h}'],\n")
  if(f STREQUAL "index.html")
    set(index_hash "${h}")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 REDLINE_PAGE_VERSION)
set(REDLINE_PAGE_FILES "[\n  ['./', '${index_hash}'],\n${listing}]")
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
