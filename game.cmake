# The Sandbox: a tiny game that exercises the engine end to end and serves as an example.
file(GLOB SANDBOX_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(qv_sandbox STATIC ${SANDBOX_SOURCES})
target_link_libraries(qv_sandbox PUBLIC qv_engine)
