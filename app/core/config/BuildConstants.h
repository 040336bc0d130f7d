#pragma once

// The backend binding of the build. The values come from the build configuration
// (QUARN_BACKEND_URL, QUARN_PUBLISHABLE_KEY); the publishable key is a public client key.
#ifndef QUARN_BACKEND_URL
#define QUARN_BACKEND_URL "https://quarnproject.supabase.co"
#endif
#ifndef QUARN_PUBLISHABLE_KEY
#define QUARN_PUBLISHABLE_KEY "sb_publishable_quarn-client-key_00000000000000"
#endif
