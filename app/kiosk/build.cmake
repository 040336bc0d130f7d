# The external site on which zorar cards have their pages; a scanned card code may be its address.
set(QUARN_CARD_SITE_HOST "karta.zelmor.app" CACHE STRING "Host of the card pages that entrance card codes may point to")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/entrance/EntranceCard.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    QUARN_CARD_SITE_HOST="${QUARN_CARD_SITE_HOST}")
