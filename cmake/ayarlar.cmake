# Build settings: everything environment-specific or secret-like is set here and nowhere else.
set(ZARVO_SURUM "1.4.13+50" CACHE STRING "Version text and build number, as the runner's product version")
set(ZARVO_YIGIN_ISARETI "/app/" CACHE STRING "Marker of the app's own source files in a stack trace line")

# Addresses and the default PIN that the user texts name; every language shows these values.
set(ZARVO_LISTE_SAYFASI_SUNUCU "panel.tellan.net" CACHE STRING
    "Host of the maker's playlist web page (the backend's host); texts show it followed by /playlist")
set(ZARVO_YAPIMCI_ALANI "tellan.net" CACHE STRING "The maker's web domain")
set(ZARVO_KUNYE_WEB_ALANI "qovi.net" CACHE STRING "Web domain of the content-details service")
set(ZARVO_VARSAYILAN_PIN "2749" CACHE STRING "Default parental PIN: four digits")
foreach(_ayar ZARVO_LISTE_SAYFASI_SUNUCU ZARVO_YAPIMCI_ALANI ZARVO_KUNYE_WEB_ALANI)
    if(NOT "${${_ayar}}" MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
        message(FATAL_ERROR "${_ayar} must be a host name, got \"${${_ayar}}\"")
    endif()
endforeach()
if(NOT ZARVO_VARSAYILAN_PIN MATCHES "^[0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "ZARVO_VARSAYILAN_PIN must be four digits")
endif()

set(ZARVO_GUNCELLEME_ANAHTARI "" CACHE STRING
    "Ed25519 public key (32 bytes, Base64) whose signatures update packages must carry; empty refuses every package")
if(ZARVO_GUNCELLEME_ANAHTARI AND NOT ZARVO_GUNCELLEME_ANAHTARI MATCHES "^[A-Za-z0-9+/]+=$")
    message(FATAL_ERROR "ZARVO_GUNCELLEME_ANAHTARI must be the Base64 form of a 32-byte key")
endif()
string(LENGTH "${ZARVO_GUNCELLEME_ANAHTARI}" _anahtar_boyu)
if(ZARVO_GUNCELLEME_ANAHTARI AND NOT _anahtar_boyu EQUAL 44)
    message(FATAL_ERROR "ZARVO_GUNCELLEME_ANAHTARI must be the Base64 form of a 32-byte key")
endif()

# The backend's origin (scheme, host and optional port); the API lies under "/api/zarvo/v1".
# The run command points it at the demo backend in tools/.
set(ZARVO_ARKA_UC "https://${ZARVO_LISTE_SAYFASI_SUNUCU}" CACHE STRING "Origin of the maker's backend")
if(NOT ZARVO_ARKA_UC MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "ZARVO_ARKA_UC must be http(s)://host[:port], got \"${ZARVO_ARKA_UC}\"")
endif()
# The content-details service's origin; details and episodes lie under "/api".
set(ZARVO_KUNYE_ADRESI "https://${ZARVO_KUNYE_WEB_ALANI}" CACHE STRING "Origin of the content-details service")
if(NOT ZARVO_KUNYE_ADRESI MATCHES "^https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "ZARVO_KUNYE_ADRESI must be https://host[:port], got \"${ZARVO_KUNYE_ADRESI}\"")
endif()
set(ZARVO_EK_OYNATICI_SECENEKLERI "" CACHE STRING
    "Extra player options of this build, name=value pairs separated by commas; they override the backend's")
