#pragma once

#include <QString>

// The PostgreSQL server that scripts/test.sh starts for the database tests,
// stopped and started again by the tests that need it gone for a while.
// VELM_TEST_PGCTL and VELM_TEST_PGDATA name its pg_ctl and data folder; its
// address is in its configuration file, so a plain start brings it back
// where it was. pg_ctl runs as the postgres user when the tests run as root
// (the server refuses to run as root).
namespace TestServer {

// True when the environment names pg_ctl and the data folder.
bool controllable();

// Stops the server at once (pg_ctl stop -m immediate: every session is cut
// off in the middle of what it does, as by a crash) and waits until it is
// down. False, with pg_ctl's text in *error, when it could not.
bool stop(QString *error = nullptr);

// Starts the server when it is down and waits (60 s at most) until it takes
// connections; true at once when it runs already. False, with pg_ctl's text
// in *error, when it could not.
bool start(QString *error = nullptr);

} // namespace TestServer
