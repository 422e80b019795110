# cmake -DCMARK_GFM=... -DMARKDOWN=manual.md -DSTYLE=print.css -DOUTPUT=manual.html -P manual_html.cmake
# The manual as one self-contained HTML page with the report's style sheet.
execute_process(COMMAND ${CMARK_GFM} --extension table --to html ${MARKDOWN} OUTPUT_VARIABLE body
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${MARKDOWN}")
endif()
file(READ ${STYLE} style)
file(WRITE ${OUTPUT}.tmp
     "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
     "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
     "<title>Pacemark SAT Study Suite: User's Manual</title>\n<style>${style}</style></head><body>\n${body}</body></html>\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
