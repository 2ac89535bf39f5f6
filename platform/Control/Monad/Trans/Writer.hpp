#pragma once
// The writer monad and transformer, as Control/Monad/Trans/Writer/Lazy.hpp
// gives them.

#include <Control/Monad/Trans/Writer/Lazy.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Writer {

using Control::Monad::Trans::Writer::Lazy::censor;
using Control::Monad::Trans::Writer::Lazy::execWriter;
using Control::Monad::Trans::Writer::Lazy::execWriterT;
using Control::Monad::Trans::Writer::Lazy::listen;
using Control::Monad::Trans::Writer::Lazy::listens;
using Control::Monad::Trans::Writer::Lazy::mapWriter;
using Control::Monad::Trans::Writer::Lazy::mapWriterT;
using Control::Monad::Trans::Writer::Lazy::pass;
using Control::Monad::Trans::Writer::Lazy::runWriter;
using Control::Monad::Trans::Writer::Lazy::runWriterT;
using Control::Monad::Trans::Writer::Lazy::tell;
using Control::Monad::Trans::Writer::Lazy::Writer;
using Control::Monad::Trans::Writer::Lazy::writer;
using Control::Monad::Trans::Writer::Lazy::WriterT;

}  // namespace Control::Monad::Trans::Writer

}  // namespace tarnik
