# The PIN key derivation uses OpenSSL's SHA-256. GLOBAL so that the benchmark can compare against
# OpenSSL's own PBKDF2.
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto GLOBAL)
target_link_libraries(app PRIVATE OpenSSL::Crypto)
