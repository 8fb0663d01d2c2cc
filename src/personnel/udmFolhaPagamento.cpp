/*
 * Registers itself in dmFolhaPagamento on construction; the destructor clears the pointer only if
 * no later instance replaced it.
 */
#include "personnel/udmFolhaPagamento.h"

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    dmFolhaPagamento = this;
}

TdmFolhaPagamento::~TdmFolhaPagamento()
{
    if (dmFolhaPagamento == this)
        dmFolhaPagamento = nullptr;
}
