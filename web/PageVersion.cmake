# Writes the page's service worker with the page's version: a digest of the files it is made of, so that a
# build that changes any of them is a new version to the browsers that kept the old one.
#   cmake -DTEMPLATE=service-worker.js -DOUTPUT=... -DFILES="a;b;..." -P PageVersion.cmake
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 PAGE_VERSION "${digests}")
string(SUBSTRING "${PAGE_VERSION}" 0 16 PAGE_VERSION)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
