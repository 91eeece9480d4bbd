# Each layer's library exports its own headers and only those, under the path the code names
# them by ("engine/runtime.h", "platform/posix/posix_cache.h"): a link of src/FOLDER in an
# include root of the target's own, so a header of a layer the target does not link is not found.
function(pauta_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
