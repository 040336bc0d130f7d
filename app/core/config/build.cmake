# The backend binding is a build setting; the defaults name the project the program ships with.
set(QUARN_BACKEND_URL "https://quarnproject.supabase.co" CACHE STRING "Backend project URL")
set(QUARN_PUBLISHABLE_KEY "sb_publishable_quarn-client-key_00000000000000" CACHE STRING
    "Publishable client key of the backend project")
target_compile_definitions(app PRIVATE
    QUARN_BACKEND_URL="${QUARN_BACKEND_URL}"
    QUARN_PUBLISHABLE_KEY="${QUARN_PUBLISHABLE_KEY}")
