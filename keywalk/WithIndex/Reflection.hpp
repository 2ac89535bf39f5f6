#pragma once
// The type records of module `WithIndex`: the three interfaces and the
// wrappers `Indexing`, `Traversed` and `Sequenced`, and the records of the
// wrappers' constructors used as types ("'Indexing", ...). Interfaces and
// promoted constructors have no C++ type to describe, so their records are
// functions; the wrappers also have `Typeable` instances. Every record names
// its module and this library's package. Kept apart so that only its users
// parse the type-representation module.

#include <Data/Typeable.hpp>
#include <WithIndex/Core.hpp>

namespace tarnik {

namespace WithIndex {

inline Data::Typeable::TyCon tyCon(const char* name) { return {"WithIndex", name, packageId}; }

inline Data::Typeable::TyCon functorWithIndexTyCon() { return tyCon("FunctorWithIndex"); }
inline Data::Typeable::TyCon foldableWithIndexTyCon() { return tyCon("FoldableWithIndex"); }
inline Data::Typeable::TyCon traversableWithIndexTyCon() { return tyCon("TraversableWithIndex"); }
inline Data::Typeable::TyCon indexingTyCon() { return tyCon("Indexing"); }
inline Data::Typeable::TyCon traversedTyCon() { return tyCon("Traversed"); }
inline Data::Typeable::TyCon sequencedTyCon() { return tyCon("Sequenced"); }
inline Data::Typeable::TyCon promotedIndexingTyCon() { return tyCon("'Indexing"); }
inline Data::Typeable::TyCon promotedTraversedTyCon() { return tyCon("'Traversed"); }
inline Data::Typeable::TyCon promotedSequencedTyCon() { return tyCon("'Sequenced"); }

// The modules of this library, each with its package.
struct Module {
  const char* name;
  const char* package;
};
inline constexpr Module modules[] = {{"WithIndex", packageId},
                                     {"Data.Functor.WithIndex", packageId},
                                     {"Data.Foldable.WithIndex", packageId},
                                     {"Data.Traversable.WithIndex", packageId},
                                     {"CoerceCompat", packageId}};

}  // namespace WithIndex

namespace Data::Typeable {

// A type constructor's tag has no description of its own here; the
// wrappers are described by their result types.
template <class G, IsTypeable A>
struct Typeable<tarnik::WithIndex::Indexing<G, A>> {
  static TypeRep typeRep() { return tarnik::Data::Typeable::applied<A>(tarnik::WithIndex::indexingTyCon()); }
};
template <IsTypeable A, class G>
struct Typeable<tarnik::WithIndex::Traversed<A, G>> {
  static TypeRep typeRep() { return tarnik::Data::Typeable::applied<A>(tarnik::WithIndex::traversedTyCon()); }
};
template <IsTypeable A, class G>
struct Typeable<tarnik::WithIndex::Sequenced<A, G>> {
  static TypeRep typeRep() { return tarnik::Data::Typeable::applied<A>(tarnik::WithIndex::sequencedTyCon()); }
};

}  // namespace Data::Typeable

}  // namespace tarnik
