-- The knowledge items and skills a person holds (a generic item of the company's catalogue)
-- and the specialist knowledge he holds under one of them. A person holds an item once; a
-- specialist item hangs under his attachment of its generic item and goes with it. The
-- person's rows are deleted with him (see the person's deletion), never left behind.
CREATE TABLE ColaboradorCHAGenerico (
  ColaboradorCHAGenericoID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  GenericoCHAID INTEGER NOT NULL REFERENCES GenericoCHA (GenericoCHAID)
);
CREATE UNIQUE INDEX UX_ColaboradorCHAGenerico_Item ON ColaboradorCHAGenerico (ColaboradorID, GenericoCHAID);
CREATE INDEX IX_ColaboradorCHAGenerico_Generico ON ColaboradorCHAGenerico (GenericoCHAID);

CREATE TABLE ColaboradorCHAEspecialista (
  ColaboradorCHAEspecialistaID {{KEY}},
  ColaboradorCHAGenericoID INTEGER NOT NULL REFERENCES ColaboradorCHAGenerico (ColaboradorCHAGenericoID) ON DELETE CASCADE,
  EspecialistaCHAID INTEGER NOT NULL REFERENCES EspecialistaCHA (EspecialistaCHAID)
);
CREATE UNIQUE INDEX UX_ColaboradorCHAEspecialista_Item ON ColaboradorCHAEspecialista (ColaboradorCHAGenericoID, EspecialistaCHAID);
CREATE INDEX IX_ColaboradorCHAEspecialista_Especialista ON ColaboradorCHAEspecialista (EspecialistaCHAID);

-- The catalogue's deletion guards count the functions that demand an item.
CREATE INDEX IX_CHA_FuncaoGenerico_Item ON AreaAtividadeCHAGenerico (GenericoCHAID);
CREATE INDEX IX_CHA_FuncaoEspecialista_Item ON AreaAtividadeCHAEspecialista (EspecialistaCHAID);
