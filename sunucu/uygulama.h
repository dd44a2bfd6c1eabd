#pragma once
// Start-up and shutdown of tarvelo-sunucu: flags, database, schema, PIN key, demo seed,
// listening, and the stop on SIGINT or SIGTERM. Exit codes: 0 after a stop, 1 when the
// database or the port fails, 2 for a bad command line.

int sunucu_calistir(int argc, char** argv);
