# The message catalogues are generated from the message files by msggen, a host tool.

set(QUARN_SUPPORT_ADDRESS "support@zelmor.app" CACHE STRING "Support e-mail address shown in the texts")

if(NOT TARGET msggen)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/msggen ${PROJECT_BINARY_DIR}/tools/msggen)
endif()

set(L10N_MESSAGES_DIR ${CMAKE_CURRENT_LIST_DIR}/messages)
set(L10N_OUT_DIR ${QUARN_GENERATED_ROOT}/l10n)
file(MAKE_DIRECTORY ${L10N_OUT_DIR})
file(GLOB L10N_MESSAGE_FILES CONFIGURE_DEPENDS ${L10N_MESSAGES_DIR}/*.keys ${L10N_MESSAGES_DIR}/*.msg)

set(L10N_GENERATED)
foreach(catalogue AppLocalizations VenueLocalizations AccountLocalizations)
    list(APPEND L10N_GENERATED ${L10N_OUT_DIR}/${catalogue}.h ${L10N_OUT_DIR}/${catalogue}Languages.h)
    foreach(language Czech German English Spanish French Lithuanian Polish Slovak Ukrainian)
        list(APPEND L10N_GENERATED ${L10N_OUT_DIR}/${catalogue}${language}.cpp)
    endforeach()
endforeach()

add_custom_command(
    OUTPUT ${L10N_GENERATED}
    COMMAND msggen --messages ${L10N_MESSAGES_DIR} --out ${L10N_OUT_DIR}
    DEPENDS msggen ${L10N_MESSAGE_FILES}
    COMMENT "Generating the message catalogues"
    VERBATIM)
target_sources(app_l10n PRIVATE ${L10N_GENERATED})

configure_file(${CMAKE_CURRENT_LIST_DIR}/SupportAddressConfig.h.in ${L10N_OUT_DIR}/SupportAddressConfig.h @ONLY)
