# Writes the page's service worker (OUT) from its template (TEMPLATE): the cache named by
# the content of the files it keeps (FILES, names in DIR separated by commas), so that
# every build that changes any of them gets a cache of its own.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(names)
    string(APPEND names ", ")
  endif()
  string(APPEND names "'${name}'")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING ${whole} 0 16 Q4_CONTENT_HASH)
set(Q4_CACHED_FILES ${names})
configure_file(${TEMPLATE} ${OUT} @ONLY)
