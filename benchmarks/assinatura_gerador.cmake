# Writes the source file that names what makes a benchmark's cached database: a hash of
# the contents of the benchmark's own source and of the shared generator (support/), so a
# changed generator step or benchmark set-up is never served an older database.
#   cmake -DSAIDA=<file.cpp> -DRAIZ=<benchmarks folder> -DARQUIVOS=<a|b|…> -P assinatura_gerador.cmake
string(REPLACE "|" ";" arquivos "${ARQUIVOS}")
list(SORT arquivos)
set(soma "")
foreach(a IN LISTS arquivos)
  file(SHA256 "${a}" h)
  file(RELATIVE_PATH nome "${RAIZ}" "${a}")
  string(APPEND soma "${nome} ${h}\n")
endforeach()
string(SHA256 assinatura "${soma}")
string(SUBSTRING "${assinatura}" 0 16 assinatura)
set(texto "// Made by assinatura_gerador.cmake at build time.\nnamespace kvbench {\nextern const char kAssinaturaGerador[];\nconst char kAssinaturaGerador[] = \"${assinatura}\";\n}\n")
# Written only when it changes, so an unchanged generator rebuilds nothing.
if(EXISTS "${SAIDA}")
  file(READ "${SAIDA}" antes)
  if(antes STREQUAL texto)
    return()
  endif()
endif()
file(WRITE "${SAIDA}" "${texto}")
