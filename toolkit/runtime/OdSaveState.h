#pragma once
// OdSaveState: keeps a variable's value for a scope and writes it back when the scope
// ends, on the error path too. For an OdArray the kept value is a shared copy of the
// array's block (copy on write), so guarding an array costs one reference.

template <class T>
class OdSaveState {
public:
    explicit OdSaveState(T& variable) : m_variable(variable), m_saved(variable) {}
    // Keeps the current value and sets a new one for the scope.
    OdSaveState(T& variable, const T& newValue) : m_variable(variable), m_saved(variable)
    {
        variable = newValue;
    }
    ~OdSaveState() { m_variable = m_saved; }
    OdSaveState(const OdSaveState&) = delete;
    OdSaveState& operator=(const OdSaveState&) = delete;

    const T& savedValue() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};
