#pragma once
// The help modules in one place.
#include <Argwise/Help/Chunk.hpp>
#include <Argwise/Help/Core.hpp>
#include <Argwise/Help/Levenshtein.hpp>
#include <Argwise/Help/Pretty.hpp>
#include <Argwise/Help/Types.hpp>

namespace tarnik {

namespace Argwise::Help {
using Argwise::Help::Chunk::ChunkDoc;
using Argwise::Help::Chunk::chunked;
using Argwise::Help::Chunk::Doc;
using Argwise::Help::Chunk::extractChunk;
using Argwise::Help::Chunk::fmap;
using Argwise::Help::Chunk::Int;
using Argwise::Help::Chunk::isEmpty;
using Argwise::Help::Chunk::listToChunk;
using Argwise::Help::Chunk::opLessBarGreater;
using Argwise::Help::Chunk::opLessGreater;
using Argwise::Help::Chunk::opLessLessPlusGreaterGreater;
using Argwise::Help::Chunk::opLessLessSlashGreaterGreater;
using Argwise::Help::Chunk::paragraph;
using Argwise::Help::Chunk::pureChunk;
using Argwise::Help::Chunk::stringChunk;
using Argwise::Help::Chunk::tabulate;
using Argwise::Help::Chunk::vcatChunks;
using Argwise::Help::Chunk::vsepChunks;
using Argwise::Help::Core::bodyHelp;
using Argwise::Help::Core::briefDesc;
using Argwise::Help::Core::briefDescPrime;
using Argwise::Help::Core::cmdDesc;
using Argwise::Help::Core::Described;
using Argwise::Help::Core::descriptionHelp;
using Argwise::Help::Core::errorHelp;
using Argwise::Help::Core::foldTree;
using Argwise::Help::Core::footerHelp;
using Argwise::Help::Core::fullDesc;
using Argwise::Help::Core::globalDesc;
using Argwise::Help::Core::globalListStyle;
using Argwise::Help::Core::globalsHelp;
using Argwise::Help::Core::headerHelp;
using Argwise::Help::Core::missingDesc;
using Argwise::Help::Core::optDesc;
using Argwise::Help::Core::OptDescStyle;
using Argwise::Help::Core::optionListStyle;
using Argwise::Help::Core::optionsDesc;
using Argwise::Help::Core::Parenthetic;
using Argwise::Help::Core::parserGlobals;
using Argwise::Help::Core::parserHelp;
using Argwise::Help::Core::parserUsage;
using Argwise::Help::Core::suggestionsHelp;
using Argwise::Help::Core::summaryStyle;
using Argwise::Help::Core::usageHelp;
using Argwise::Help::Levenshtein::editDistance;
using Argwise::Help::Levenshtein::Int;
using Argwise::Help::Pretty::altSep;
using Argwise::Help::Pretty::Doc;
using Argwise::Help::Pretty::groupOrNestLine;
using Argwise::Help::Pretty::hangAtIfOver;
using Argwise::Help::Pretty::Int;
using Argwise::Help::Pretty::opDotDollarDot;
using Argwise::Help::Types::ChunkDoc;
using Argwise::Help::Types::Doc;
using Argwise::Help::Types::helpText;
using Argwise::Help::Types::Int;
using Argwise::Help::Types::mconcat;
using Argwise::Help::Types::mempty;
using Argwise::Help::Types::opLessGreater;
using Argwise::Help::Types::ParserHelp;
using Argwise::Help::Types::renderHelp;
}  // namespace Argwise::Help

}  // namespace tarnik
