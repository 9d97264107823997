#pragma once

// The kill at the moment between the frame and the writer thread's replace: the frame has
// changed the game's state and queued its save, and the writer has not touched the disk yet.
// The child game parks its writer thread at the writer's first system call (heldOps) and says
// so on its pipe; the parent reads that and the frame's own line, each within a time limit,
// kills the child -9 and checks what a restart finds. Nothing waits without a limit: a child
// that never gets there fails the run instead of hanging it.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "Zygote.h"
#include "engine/Files.h"

namespace reliability {

// The system calls of a save, each of which parks the calling thread for good, once it has
// written "held at CALL\n" to `fd`. Given to a game that saves in the background, where only the
// writer thread makes these calls, it parks the writer before its first touch of the disk.
engine::FileOps heldOps(int fd);

// The lines the child writes until it has written every one of `wanted` (each a line's start)
// or the time is up, or its output ends; true when all came.
bool readLinesUntil(const Child& child, const std::vector<std::string>& wanted,
                    std::chrono::milliseconds limit, std::vector<std::string>* lines);

// The line of `lines` that starts with `lead`, without the lead; empty when none.
std::string lineAfter(const std::vector<std::string>& lines, const std::string& lead);

// Writes a whole line to the parent (standard output), from any thread.
void tellParent(const std::string& line);

}  // namespace reliability
