# Build settings: everything environment-specific or secret-like is set here and nowhere else.
set(ZARVO_SURUM "1.4.13+50" CACHE STRING "Version text and build number, as the runner's product version")
set(ZARVO_YIGIN_ISARETI "/app/" CACHE STRING "Marker of the app's own source files in a stack trace line")
