#pragma once
// What the branch picker (TfrmSelectFilial) needs of the form that opens it: the branches
// chosen now (to tick them) and where the new choice goes. The employee record takes one
// branch for the person shown; the month calendar takes the branches it shows.
#include <QList>
#include <QString>

struct FilialEscolhida {
    int EmpresaID = 0;
    QString NomeFantasia;
};

class IDestinoFilial {
public:
    // The EmpresaIDs chosen now; empty when none.
    virtual QList<int> FiliaisAtuais() const = 0;
    // The confirmed choice, in the picker's list order (the head office first).
    virtual void RecebeFiliais(const QList<FilialEscolhida>& Filiais) = 0;

protected:
    ~IDestinoFilial() = default;
};
