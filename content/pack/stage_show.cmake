# Lays out in STAGE what the shipped show needs of CONTENT, under the names that publishing gives it.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/Data)

# stage(PATTERN FOLDER [NAME]): copies the files and folders that match into Data/FOLDER.
function(stage pattern folder)
  file(GLOB sources ${CONTENT}/${pattern})
  # What only the other scene uses is named after it.
  if(NOT sources)
    message(FATAL_ERROR "The show needs ${pattern}")
  endif()
  file(COPY ${sources} DESTINATION ${STAGE}/Data/${folder} PATTERN lagoon_* EXCLUDE)
  if(ARGC GREATER 2)
    cmake_path(GET sources FILENAME name)
    file(RENAME ${STAGE}/Data/${folder}/${name} ${STAGE}/Data/${folder}/${ARGV2})
  endif()
endfunction()

stage(Data/Scenes/Lighthouse.xml . scene.xml)
foreach(folder Meshes Textures Shaders Sound Editor/Meshes)
  stage(Data/${folder}/* ${folder})
endforeach()

stage(SaverData/Digits/digit_*.jpg Digits)
stage(SaverData/Notification/Loader.jpg Notification)
foreach(corner ld lu rd ru)
  stage(SaverData/Notification/4loader_${corner}.tga Notification loader_${corner}.tga)
endforeach()
foreach(picture screen_settings Logo Preview)
  stage(SaverData/Bitmap/${picture}.bmp Bitmap)
endforeach()
stage(SaverData/cfg/settings.txt cfg)
stage(SaverData/cfg/Text.txt cfg)

# The second shell keeps its settings apart, and its About dialog has a larger frame.
if(PACK STREQUAL show-tova)
  stage(SaverData/Bitmap/LogoTova.bmp Bitmap Logo.bmp)
  file(READ ${STAGE}/Data/cfg/settings.txt settings)
  string(REGEX MATCH "Reg_Path=[^\r\n]*" line "${settings}")
  string(REPLACE "${line}" "Reg_Path=Software\\VORNHALT Studio\\Test" settings "${settings}")
  file(WRITE ${STAGE}/Data/cfg/settings.txt "${settings}")
endif()
