# Writes the page into the web build's folder with the sizes of the files it loads, so that its
# loading bar knows the whole before the bytes arrive. Run after each link:
#   cmake -DPAGE=index.html -DOUTPUT=folder -P Page.cmake
file(SIZE "${OUTPUT}/brackwall.wasm" wasm)
file(SIZE "${OUTPUT}/brackwall.data" data)
file(READ "${PAGE}" page)
string(REPLACE "{wasm: 0, data: 0} /* sizes */" "{wasm: ${wasm}, data: ${data}}" page "${page}")
file(WRITE "${OUTPUT}/index.html.new" "${page}")
file(COPY_FILE "${OUTPUT}/index.html.new" "${OUTPUT}/index.html" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}/index.html.new")
