#pragma once
// Lists people read sorted by a name in Portuguese order ("Álvaro" beside "Alvo", not after
// "Zé"), stable so equal names keep their order.
//   OrdenaPorNome(membros);                 // any list whose items have a QString Nome
//   OrdenaPorNome(ideais, &VinculoEquipeIdeal::Titulo);
#include <QCollator>
#include <QList>
#include <QLocale>

#include <algorithm>

template <class T, class Campo = QString T::*>
void OrdenaPorNome(QList<T>& Lista, Campo campo = &T::Nome)
{
    QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(Lista.begin(), Lista.end(), [&](const T& a, const T& b) { return portugues.compare(a.*campo, b.*campo) < 0; });
}
