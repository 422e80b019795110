// The set-up of the student's working directory before the title program
// starts: a directory of the student's alone, the data files of every test,
// and the answer files where there are none yet.
//
// It never leaves a file half written, so neither a second start while a
// test runs nor a start killed half way can break a test:
// - a data file is copied under a temporary name and renamed into place, or
//   left alone when it is the same already; whatever else is under its name
//   (a FIFO, a link, a device) is never opened to wait on, but replaced by
//   the copy, and the student is told;
// - an answer file is only ever created, never replaced (a whole temporary
//   copy linked to its name, which fails when the name is taken), so neither
//   a rebuild nor a new version wipes a student's answers. A zero-length one,
//   which only a set-up cut short makes, becomes the initial one again, and
//   the student is told. An answer file that is a symbolic link is the
//   student's and stays; only where it leads to nothing yet is the initial
//   answer file made there, and the student is told.
// Set-ups take turns under a lock in the directory; whatever temporary file
// is there when one gets the lock was left by one that was killed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pacemark::command {

// The files the build listed for the working directory: "data NAME" or
// "answers NAME" a line, in the lists (*.files) of the data folder, read in
// the order of their names.
struct ListedFile {
  bool answers = false;
  std::string name;
};
std::vector<ListedFile> listed_files(const std::filesystem::path& data);

// Sets the working directory up from the data folder; returns the notices
// for the student. Throws std::runtime_error with the reason when it cannot.
// lock_wait_seconds: how long to wait for another set-up to finish.
std::vector<std::string> set_up(const std::filesystem::path& data, const std::filesystem::path& work,
                                unsigned lock_wait_seconds = 60);

}  // namespace pacemark::command
