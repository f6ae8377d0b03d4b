set(VELM_BENCH_LIBS_bench_tracking velm_tracking velm_navdata_widgets Qt6::Widgets Qt6::Sql)
# The floors store straight through SQLite and libpq; the GPX file is also
# read through pugixml for comparison.
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(pugixml REQUIRED)
target_link_libraries(bench_tracking PRIVATE SQLite::SQLite3 PostgreSQL::PostgreSQL pugixml::pugixml)
# The fleet's load is the tracking tests' own.
target_sources(bench_tracking PRIVATE ${CMAKE_SOURCE_DIR}/tests/tracking/fleetload.cpp)
target_include_directories(bench_tracking PRIVATE ${CMAKE_SOURCE_DIR}/tests/tracking)
