#pragma once
// The list splitter's public face: the splitter builders, modifiers,
// ready-made splitters, one-call splits and cutting functions, and `split`.

#include <Data/List/Split/Internals.hpp>

namespace tarnik {

namespace Data::List::Split {

using Internals::breakDelim;
using Internals::build;
using Internals::chop;
using Internals::Chunk;
using Internals::chunk;
using Internals::chunksOf;
using Internals::condense;
using Internals::CondensePolicy;
using Internals::condensePolicy;
using Internals::defaultSplitter;
using Internals::Delim;
using Internals::delimChunk;
using Internals::Delimiter;
using Internals::delimiter;
using Internals::delimPolicy;
using Internals::DelimPolicy;
using Internals::divvy;
using Internals::doCondense;
using Internals::doDrop;
using Internals::doMerge;
using Internals::dropBlanks;
using Internals::dropDelims;
using Internals::dropFinal;
using Internals::dropFinalBlank;
using Internals::dropInitBlank;
using Internals::dropInitial;
using Internals::dropInnerBlanks;
using Internals::endBy;
using Internals::endByOneOf;
using Internals::EndPolicy;
using Internals::endsWith;
using Internals::endsWithOneOf;
using Internals::finalBlankPolicy;
using Internals::fromElem;
using Internals::initBlankPolicy;
using Internals::insertBlanks;
using Internals::insertBlanksPrime;
using Internals::Int;
using Internals::isBlankText;
using Internals::isDelim;
using Internals::isText;
using Internals::keepDelimsL;
using Internals::keepDelimsR;
using Internals::Lazy;
using Internals::linesBy;
using Internals::List;
using Internals::Match;
using Internals::matchDelim;
using Internals::mergeLeft;
using Internals::mergeRight;
using Internals::oneOf;
using Internals::onSublist;
using Internals::postProcess;
using Internals::sepBy;
using Internals::sepByOneOf;
using Internals::split;
using Internals::splitEvery;
using Internals::splitInternal;
using Internals::splitOn;
using Internals::splitOneOf;
using Internals::splitPlaces;
using Internals::splitPlacesBlanks;
using Internals::Splitter;
using Internals::splitWhen;
using Internals::startsWith;
using Internals::startsWithOneOf;
using Internals::Text;
using Internals::textChunk;
using Internals::unintercalate;
using Internals::whenElt;
using Internals::withDelimiter;
using Internals::wordsBy;

}  // namespace Data::List::Split

}  // namespace tarnik
