# katman_kutuphanesi(name sources...): a static library of one layer. A layer whose folder
# holds no module yet still exists (an interface library), so everything above it links.
macro(katman_kutuphanesi ad)
  set(_kaynaklar ${ARGN})
  list(FILTER _kaynaklar INCLUDE REGEX "\\.cpp$")
  if(_kaynaklar)
    add_library(${ad} STATIC ${ARGN})
    set(${ad}_KAPSAM PUBLIC)
  else()
    add_library(${ad} INTERFACE)
    set(${ad}_KAPSAM INTERFACE)
  endif()
endmacro()
