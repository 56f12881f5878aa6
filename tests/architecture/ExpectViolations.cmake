# Runs the include check on a small tree that breaks each kind of rule once, and expects exactly
# those reports: the check must catch what it promises, not only pass on a clean tree.
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the rules:\n${out}")
endif()
set(expected
  "engine/scene/Leaks.h: #include \"app/GameUtil.h\" (engine/ may not include app/GameUtil.h)"
  "app/Window.h: #include <SDL2/SDL.h> (only engine/backends/sdl/ includes SDL)"
  "block/Reach.h: #include \"hex/SixUserData.h\" (block/ may not include hex/SixUserData.h)"
  "sudoku/core/Board.h: #include \"sudoku/screens/MainScene.h\" (sudoku/core/ may not include sudoku/screens/MainScene.h)"
  "CheckIncludes: 4 include(s) cross a layer rule")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing report: ${line}\nthe check said:\n${out}")
  endif()
endforeach()
message("the check reports each broken rule and nothing else")
