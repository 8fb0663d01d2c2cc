#pragma once
// The global instance of a form or data module (dm, dmFerias, frmColaboradores, …): it
// points at the object while the object lives and is cleared when that object goes.
// Held as the first data member of the class it names, so that the other members are
// built and destroyed while it is set:
//
//   class TdmFerias : public QObject {
//       …
//   private:
//       platform::GlobalInstance<TdmFerias> m_global{dmFerias, this};
//   };
namespace platform {

template <class T>
class GlobalInstance {
public:
    GlobalInstance(T*& variable, T* object) : m_variable(variable), m_object(object) { m_variable = object; }
    ~GlobalInstance()
    {
        // A later instance may have taken the variable over; leave it to that one.
        if (m_variable == m_object)
            m_variable = nullptr;
    }
    GlobalInstance(const GlobalInstance&) = delete;
    GlobalInstance& operator=(const GlobalInstance&) = delete;

private:
    T*& m_variable;
    T* m_object;
};

} // namespace platform
