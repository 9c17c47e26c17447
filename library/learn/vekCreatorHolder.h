#pragma once
#include <memory>
#include <type_traits>
#include <utility>

class vekDataSet;

namespace vekHolderDetail {

// The raw pointer of what a maker returned, owning or not.
template <class U>
U* released(U* raw) {
  return raw;
}
template <class U>
U* released(std::unique_ptr<U> owned) {
  return owned.release();
}

// Takes ownership of a freshly made object and hands it back typed as T; a wrong type
// deletes it and throws the standard bad-cast exception.
template <class T, class U>
T* typedOwnedRaw(U* raw) {
  if constexpr (std::is_convertible_v<U*, T*>) {
    return raw;
  } else {
    std::unique_ptr<U> owned(raw);
    T& typed = dynamic_cast<T&>(*owned);
    owned.release();
    return &typed;
  }
}
template <class T, class Made>
T* typedOwned(Made&& made) {
  return typedOwnedRaw<T>(released(std::forward<Made>(made)));
}

// A new copy of a polymorphic object: its typed copy (`duplicate`) or its `clone` where it
// has one, its copy constructor otherwise.
template <class T>
T* copyOf(const T& object) {
  if constexpr (requires { object.duplicate(); })
    return typedOwned<T>(object.duplicate());
  else if constexpr (requires { object.clone(); })
    return typedOwned<T>(object.clone());
  else
    return new T(object);
}

// A new untrained product of a creator: a metric creator makes metrics, every other
// creator makes its objects with `create`.
template <class Product, class Creator>
Product* makeProduct(const Creator& creator) {
  if constexpr (requires { creator.createMetric(); })
    return typedOwned<Product>(creator.createMetric());
  else
    return typedOwned<Product>(creator.create());
}

}  // namespace vekHolderDetail

// A creator made through the generic interface, kept when it is of kind T and deleted
// (giving null) otherwise: a parameter's choice may make a creator of another family.
template <class T, class Made>
std::unique_ptr<T> creatorOfKind(std::unique_ptr<Made> made) {
  T* typed = dynamic_cast<T*>(made.get());
  if (!typed) return nullptr;
  made.release();
  return std::unique_ptr<T>(typed);
}

// The owning pair through which learned data keep a creator and the product made from it
// (a metric, an initial discretization or a noise reducer). The product is made afresh
// from the creator at each training.
template <class Creator, class Product>
class vekCreatorHolder {
 public:
  vekCreatorHolder() = default;
  // Keeps a copy of the creator (the caller keeps its own) and no product.
  explicit vekCreatorHolder(const Creator* creator) { setCreatorClone(creator); }
  vekCreatorHolder(const vekCreatorHolder& other)
      : creator_(other.creator_ ? vekHolderDetail::copyOf(*other.creator_) : nullptr),
        product_(other.product_ ? vekHolderDetail::copyOf(*other.product_) : nullptr) {}
  vekCreatorHolder& operator=(const vekCreatorHolder& other) {
    if (this != &other) {
      vekCreatorHolder copy(other);
      swap(copy);
    }
    return *this;
  }
  vekCreatorHolder(vekCreatorHolder&&) noexcept = default;
  vekCreatorHolder& operator=(vekCreatorHolder&&) noexcept = default;

  // Deletes the creator and the product, then owns the new creator (which may be none).
  void setCreator(std::unique_ptr<Creator> creator) {
    product_.reset();
    creator_ = std::move(creator);
  }
  void setCreatorClone(const Creator* creator) {
    setCreator(std::unique_ptr<Creator>(creator ? vekHolderDetail::copyOf(*creator) : nullptr));
  }
  // A creator or a product is held.
  bool hasCreator() const { return creator_ || product_; }
  // With a creator, the product goes; a product held without a creator stays.
  void reset() {
    if (creator_) product_.reset();
  }
  void setProduct(std::unique_ptr<Product> product) { product_ = std::move(product); }
  // A new product from the creator, trained on the dataset; the holder keeps it.
  Product* createAndTrain(vekDataSet& data) {
    std::unique_ptr<Product> product(vekHolderDetail::makeProduct<Product>(*creator_));
    product->train(data);
    product_ = std::move(product);
    return product_.get();
  }

  Creator* getCreator() const { return creator_.get(); }
  Product* getProduct() const { return product_.get(); }
  void swap(vekCreatorHolder& other) noexcept {
    creator_.swap(other.creator_);
    product_.swap(other.product_);
  }

 private:
  std::unique_ptr<Creator> creator_;
  std::unique_ptr<Product> product_;
};
