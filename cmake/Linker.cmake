# Link with lld (or mold) when one is installed: the sanitizer-built test executables take the default
# linker more than twice as long.
find_program(LEVRA_LLD ld.lld)
find_program(LEVRA_MOLD mold)
if(LEVRA_LLD)
  add_link_options(-fuse-ld=lld)
elseif(LEVRA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
