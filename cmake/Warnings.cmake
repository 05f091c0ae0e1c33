# Warnings are errors in our own code only; library headers come in as system includes.
function(zentik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
