# Printing hands finished PDF files to the system's print service unchanged, through libcups.
find_library(CUPS_LIBRARY cups REQUIRED)
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
target_include_directories(app_printing PRIVATE ${CUPS_INCLUDE_DIR})
target_link_libraries(app_printing PRIVATE ${CUPS_LIBRARY})
