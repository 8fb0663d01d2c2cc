#pragma once
// Lists people read sorted by a name in Portuguese order ("Álvaro" beside "Alvo", not after
// "Zé"), stable so equal names keep their order. Each name's sort key is made once.
//   OrdenaPorNome(membros);                 // any list whose items have a QString Nome
//   OrdenaPorNome(ideais, &VinculoEquipeIdeal::Titulo);
#include <QCollator>
#include <QList>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

template <class T, class Campo = QString T::*>
void OrdenaPorNome(QList<T>& Lista, Campo campo = &T::Nome)
{
    if (Lista.size() < 2)
        return;
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::vector<QCollatorSortKey> chaves;
    chaves.reserve(size_t(Lista.size()));
    for (const T& item : Lista)
        chaves.push_back(portugues.sortKey(item.*campo));
    std::vector<int> ordem(size_t(Lista.size()));
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&chaves](int a, int b) { return chaves[size_t(a)].compare(chaves[size_t(b)]) < 0; });
    QList<T> ordenada;
    ordenada.reserve(Lista.size());
    for (int i : ordem)
        ordenada.append(std::move(Lista[i]));
    Lista = std::move(ordenada);
}
