#pragma once
// Data module of the offline copy: the connection to the local SQLite file, one copy
// routine per table (core/offline/CopiaOffline.h does the work) and the scrambling of the
// settings file `config.txt`. One instance while the set-up form is open, reached through
// `dmOff`; nothing else in the program reads or writes the offline file.
#include "core/offline/CopiaOffline.h"
#include "platform/GlobalInstance.h"

#include <QObject>
#include <memory>

class TdmOff;
extern TdmOff* dmOff;

class TdmOff : public QObject {
    Q_OBJECT
public:
    explicit TdmOff(QObject* parent = nullptr);
    ~TdmOff() override;

    // Opens (creating it when missing) the file `arquivo` of the existing folder `pasta`.
    // Throws when the folder is missing, a name holds a control character, or the file is
    // one the copy must not take (offline::VerificaArquivoOffline: the program's own
    // database, anything but an empty file or one holding only the copy's tables).
    void Conecta(const QString& pasta, const QString& arquivo);
    void Desconecta();
    bool Conectado() const { return bool(m_offline); }
    // The open offline connection; throws when closed.
    platform::db::Database& sqlConOffline();

    // Copy routines of the session company (dm->EmpresaID, dm->sqlConnMSSQL()).
    void AtualizaEstado() { Atualiza("Estado"); }
    void AtualizaCidade() { Atualiza("Cidade"); }
    void AtualizaProduto() { Atualiza("Produto"); }
    void AtualizaAtualizacao() { Atualiza("Atualizacao"); }
    void AtualizaAnalistaNexico() { Atualiza("AnalistaNexico"); }
    void AtualizaFatorPIF() { Atualiza("FatorPIF"); }
    void AtualizaEquipeNexica() { Atualiza("EquipeNexica"); }
    void AtualizaEmpresa() { Atualiza("Empresa"); }
    void AtualizaEmpresaProdutoSaldo() { Atualiza("EmpresaProdutoSaldo"); }
    void AtualizaItem() { Atualiza("Item"); }
    void AtualizaGrupoAcesso() { Atualiza("GrupoAcesso"); }
    void AtualizaGrupoAcessoItem() { Atualiza("GrupoAcessoItem"); }
    void AtualizaColaborador() { Atualiza("Colaborador"); }
    void AtualizaColaboradorAdmissaoRescisao() { Atualiza("ColaboradorAdmissaoRescisao"); }
    void AtualizaEquipe() { Atualiza("Equipe"); }
    void AtualizaEquipeMembro() { Atualiza("EquipeMembro"); }
    void AtualizaUsuario() { Atualiza("Usuario"); }
    void AtualizaFamilia() { Atualiza("Familia"); }
    void AtualizaAreaAtividade() { Atualiza("AreaAtividade"); }
    void AtualizaAreaAtividadePerfilIdeal() { Atualiza("AreaAtividadePerfilIdeal"); }
    void AtualizaPerfilIdealCargo() { Atualiza("PerfilIdealCargo"); }
    void AtualizaprjContato() { Atualiza("prjContato"); }
    void AtualizaHistoricoAPR() { Atualiza("HistoricoAPR"); }
    offline::ResultadoCopia Atualiza(const char* tabela);

    // A value of the settings file: each character as "." and its code plus a fixed offset.
    static QString CriptografaConfig(const QString& Texto);
    // The plain value of a scrambled line; throws platform::Error on a piece that is no
    // number or no character.
    static QString DesCriptografaConfig(const QString& Texto);

private:
    platform::GlobalInstance<TdmOff> m_global{dmOff, this};
    std::unique_ptr<platform::db::Database> m_offline;
};
