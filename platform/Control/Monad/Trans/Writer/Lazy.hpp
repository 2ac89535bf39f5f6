#pragma once
// The writer transformer whose binds match the (result, output) pair lazily.
// C++ evaluates that pair when the action runs whichever way it is matched,
// so this module names the same transformer and operations as
// Control/Monad/Trans/Writer/Strict.hpp.

#include <Control/Monad/Trans/Writer/Strict.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Writer::Lazy {

using Strict::censor;
using Strict::execWriter;
using Strict::execWriterT;
using Strict::listen;
using Strict::listens;
using Strict::mapWriter;
using Strict::mapWriterT;
using Strict::pass;
using Strict::runWriter;
using Strict::runWriterT;
using Strict::tell;
using Strict::Writer;
using Strict::writer;
using Strict::WriterT;

}  // namespace Control::Monad::Trans::Writer::Lazy

}  // namespace tarnik
