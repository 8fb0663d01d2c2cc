#include "personnel/folha/udmFolhaPagamento.h"

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFolhaPagamento"));
}

TdmFolhaPagamento::~TdmFolhaPagamento()
{
}
