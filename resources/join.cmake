# Joins the fragments of one resource library into the shipped file.
set(text "# Generated from the fragments in resources/; edit those, not this file.\n")
string(REPLACE "|" ";" FRAGMENTS "${FRAGMENTS}")
foreach(f ${FRAGMENTS})
  file(READ ${f} part)
  get_filename_component(name ${f} NAME)
  string(APPEND text "\n# ---- ${name} ----\n" "${part}")
endforeach()
file(WRITE ${OUT} "${text}")
