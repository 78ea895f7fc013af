# One learning-platform package of the web page: a zip of the page's files with an
# imsmanifest.xml that names one sharable content object, its title and its launch file
# (the mode and the SCORM version the page looks for as launch parameters).
# Run as a script: cmake -DVERSION=1.2|2004 -DPRACTICE=0|1 -DSOURCE=DIR -DFILES=a,b
#   -DOUT=FILE.zip -DWORK=DIR -P scorm_package.cmake
# The zip is made by Debian's zip (scripts/setup.sh installs it).
foreach(var VERSION PRACTICE SOURCE FILES OUT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "scorm_package.cmake needs -D${var}=")
  endif()
endforeach()
string(REPLACE "," ";" FILES "${FILES}")
find_program(ZIP zip)
if(NOT ZIP)
  message(FATAL_ERROR "zip is not installed (scripts/setup.sh installs it)")
endif()

set(title "Q - 4")
set(parameters "?scorm=${VERSION}")
set(id_mode "exam")
if(PRACTICE)
  set(title "Q - 4: Тренировка")
  string(APPEND parameters "&amp;practice=1")
  set(id_mode "practice")
endif()
string(REPLACE "." "" id_version "${VERSION}")

set(file_list "")
foreach(f ${FILES})
  string(APPEND file_list "      <file href=\"${f}\"/>\n")
endforeach()

if(VERSION STREQUAL "1.2")
  set(manifest "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<manifest identifier=\"q4-scorm${id_version}-${id_mode}\" version=\"1.0\"
    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"
    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"
    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"
    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default=\"q4-organization\">
    <organization identifier=\"q4-organization\">
      <title>${title}</title>
      <item identifier=\"q4-item\" identifierref=\"q4-sco\" isvisible=\"true\" parameters=\"${parameters}\">
        <title>${title}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier=\"q4-sco\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"q4.html\">
${file_list}    </resource>
  </resources>
</manifest>
")
elseif(VERSION STREQUAL "2004")
  set(manifest "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<manifest identifier=\"q4-scorm${id_version}-${id_mode}\" version=\"1.0\"
    xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"
    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\"
    xmlns:adlseq=\"http://www.adlnet.org/xsd/adlseq_v1p3\"
    xmlns:adlnav=\"http://www.adlnet.org/xsd/adlnav_v1p3\"
    xmlns:imsss=\"http://www.imsglobal.org/xsd/imsss\"
    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"
    xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd\">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
  </metadata>
  <organizations default=\"q4-organization\">
    <organization identifier=\"q4-organization\">
      <title>${title}</title>
      <item identifier=\"q4-item\" identifierref=\"q4-sco\" parameters=\"${parameters}\">
        <title>${title}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier=\"q4-sco\" type=\"webcontent\" adlcp:scormType=\"sco\" href=\"q4.html\">
${file_list}    </resource>
  </resources>
</manifest>
")
else()
  message(FATAL_ERROR "no SCORM version ${VERSION} (1.2 or 2004)")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/imsmanifest.xml" "${manifest}")
foreach(f ${FILES})
  file(COPY "${SOURCE}/${f}" DESTINATION "${WORK}")
endforeach()
# In a course the page reads no group file: the launch page does not fetch one ahead.
file(READ "${WORK}/q4.html" page)
string(REGEX REPLACE "<link rel=\"preload\" href=\"q-4\.dat\"[^>]*>\n?" "" page "${page}")
file(WRITE "${WORK}/q4.html" "${page}")
file(REMOVE "${OUT}")
# -X: no owners or other extra attributes of this machine.
execute_process(COMMAND "${ZIP}" -q -X -r "${OUT}" imsmanifest.xml ${FILES}
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "zip failed for ${OUT}")
endif()
