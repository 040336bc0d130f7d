# The PIN key derivation and the unlock proof use OpenSSL's PBKDF2 and HMAC. GLOBAL so that the
# benchmark links it too.
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto GLOBAL)
target_link_libraries(app_pincrypto PRIVATE OpenSSL::Crypto)
