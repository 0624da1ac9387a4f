#pragma once
// A process-wide object created on first use and never destroyed. Creation is
// not locked: it happens on the UI thread.

template <class T>
class CSingleTon {
 public:
  static T* GetInstance() {
    static T* instance = new T();  // intentionally never deleted
    return instance;
  }

 protected:
  CSingleTon() = default;
};
