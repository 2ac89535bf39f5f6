#pragma once
// The fixed failures the renderers and the stream passes raise when a token
// stream breaks an invariant the layout algorithms guarantee. Each raises
// the platform's `ErrorCall` with its text and one call-stack entry, on every
// call.

namespace tarnik {

namespace Layoutic::Render::Util::Panic {

[[noreturn]] void panicUncaughtFail();
[[noreturn]] void panicUnpairedPop();
[[noreturn]] void panicSimpleDocTreeConversionFailed();
[[noreturn]] void panicInputNotFullyConsumed();
[[noreturn]] void panicPeekedEmpty();
[[noreturn]] void panicPoppedEmpty();

}  // namespace Layoutic::Render::Util::Panic

}  // namespace tarnik
