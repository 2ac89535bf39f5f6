// The generic mutable-array operations every mutable layout (boxed and the
// unboxed kinds) takes as they are: views, element access and block moves.
// Not a module: a layout's Mutable header includes this inside its own
// namespace, with `GM` naming the generic mutable layer. `overlaps` is left
// to the layout.

using GM::length;
using GM::null;
using GM::slice;
using GM::take;
using GM::drop;
using GM::splitAt;
using GM::init;
using GM::tail;
using GM::unsafeSlice;
using GM::unsafeTake;
using GM::unsafeDrop;
using GM::unsafeInit;
using GM::unsafeTail;

using GM::read;
using GM::write;
using GM::modify;
using GM::modifyM;
using GM::swap;
using GM::exchange;
using GM::unsafeRead;
using GM::unsafeWrite;
using GM::unsafeModify;
using GM::unsafeModifyM;
using GM::unsafeSwap;
using GM::unsafeExchange;

using GM::clear;
using GM::set;
using GM::copy;
using GM::unsafeCopy;
using GM::move;
using GM::unsafeMove;
using GM::clone;
using GM::grow;
using GM::unsafeGrow;
using GM::nextPermutation;
