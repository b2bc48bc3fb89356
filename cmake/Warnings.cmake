# Applied to every target of ours through rq_target_defaults().
set(RQ_WARNING_FLAGS -Wall -Wextra)
if(RQ_WARNINGS_AS_ERRORS)
  list(APPEND RQ_WARNING_FLAGS -Werror)
endif()

if(RQ_SANITIZE)
  set(RQ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${RQ_SANITIZE_FLAGS})
  add_link_options(${RQ_SANITIZE_FLAGS})
endif()
