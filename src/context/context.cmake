# Build settings of the application context and the libraries its modules use. Included from
# src/CMakeLists.txt once tembrio_core exists.
set(TEMBRIO_UPDATER_ENDPOINT "https://tembrio.app/downloads/latest.json"
    CACHE STRING "Address of the update manifest")
# Base64 of the minisign public key text (comment line, key line). Its secret key is not kept anywhere:
# a build that publishes signed updates sets its own key here.
set(TEMBRIO_UPDATER_PUBKEY
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgN0VCRUI3NkVEQkI4QTRGRQpSV1QrcExqYmJyZStmaTZBMm5GRkNUUndBdzFmK1UxOXpGNFZSK0FmNlFWYmNJSFJHZHpFRS90Ngo="
    CACHE STRING "Update-signing public key (Base64 of the minisign public key text)")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/build_settings.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             "TEMBRIO_UPDATER_ENDPOINT=\"${TEMBRIO_UPDATER_ENDPOINT}\""
             "TEMBRIO_UPDATER_PUBKEY=\"${TEMBRIO_UPDATER_PUBKEY}\"")
# The embedded-asset table decompresses on lookup.
target_link_libraries(tembrio_core PUBLIC PkgConfig::BROTLI)
